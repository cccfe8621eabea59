Vendor = V
AreaName = Alps
ChartVersion = 3
Location = set/

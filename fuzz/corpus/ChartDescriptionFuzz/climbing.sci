Vendor = V
AreaName = Up
Location = set/../../data

Vendor = V
AreaName = Abs
Location = /tmp

-- A day that registers far more customers than a day holds and calls the same function
-- over and over.
for i = 1, 200 do
    RegisterCustomerHippie { count = i * 1000 }
    RegisterCustomerMetrosexual { count = 3, firstCustomer = (i % 2 == 0) }
    SetSpawnTimeRanges(i, -i)
end
local requests = {}
for i = 1, 500 do requests[i] = i % 13 - 3 end
return { customerStationsRequests = requests }

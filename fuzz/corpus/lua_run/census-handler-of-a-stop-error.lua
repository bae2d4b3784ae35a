xpcall(function() while true do end end, function() error('hostile') end)

xpcall(function() error('first') end, function() error('hostile') end)

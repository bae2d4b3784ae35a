setmetatable(_G, {__newindex = function() error('hostile') end}) absent = 1

setmetatable(_G, {__newindex = function() while true do end end}) absent = 1

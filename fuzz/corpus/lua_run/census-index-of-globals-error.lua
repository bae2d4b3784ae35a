setmetatable(_G, {__index = function() error('hostile') end}) local x = absent

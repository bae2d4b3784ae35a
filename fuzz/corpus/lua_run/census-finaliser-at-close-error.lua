keep = newproxy(true) getmetatable(keep).__gc = function() error('hostile') end

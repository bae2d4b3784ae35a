local u = newproxy(true) getmetatable(u).__gc = function() error('hostile') end u = nil collectgarbage()

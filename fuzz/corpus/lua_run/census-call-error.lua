local f = function() error('hostile') end f()

_ALERT = function() error('hostile') end error('first')

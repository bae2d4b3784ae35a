local co = coroutine.create(function() error('hostile') end) coroutine.resume(co)

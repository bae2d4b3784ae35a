-- The garden room's first day: a calm one, with one paid service each (the massage).
-- Three hippies and three smart young men come in turn, one every 7 to 11 seconds while
-- a waiting chair is free; a heart of patience lasts 1500 frames (12 seconds) at the
-- calmest. The day opens with the tutorial, whose guest is the first of them.
SetCustomerPatienceTimer(1500)
SetSpawnTimeRanges(9000, 2000)
RegisterCustomerHippie { count = 3 }
RegisterCustomerMetrosexual { count = 3 }

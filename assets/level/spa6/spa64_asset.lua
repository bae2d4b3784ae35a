-- Day 5 of the sauna lodge (its day script, spa65.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

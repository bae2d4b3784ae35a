-- Day 4 of the sauna lodge (its day script, spa64.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

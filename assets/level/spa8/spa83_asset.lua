-- Day 4 of the highland sweat lodge (its day script, spa84.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

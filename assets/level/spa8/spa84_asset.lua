-- Day 5 of the highland sweat lodge (its day script, spa85.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

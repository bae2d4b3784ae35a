-- Day 3 of the sauna lodge (its day script, spa63.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

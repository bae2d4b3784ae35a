-- Day 4 of the river oasis (its day script, spa94.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

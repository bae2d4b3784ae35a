-- Day 3 of the river oasis (its day script, spa93.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

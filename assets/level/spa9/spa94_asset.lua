-- Day 5 of the river oasis (its day script, spa95.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

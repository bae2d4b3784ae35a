-- Day 3 of the sea-coast spa (its day script, spa23.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

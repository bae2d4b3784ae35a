-- Day 5 of the sea-coast spa (its day script, spa25.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/stones.png" } }

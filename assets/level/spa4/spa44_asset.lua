-- Day 5 of the mountain chalet (its day script, spa45.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/bonsai.png" } }

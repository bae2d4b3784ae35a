-- Day 3 of the mountain chalet (its day script, spa43.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/bonsai.png" } }

-- Day 4 of the mountain chalet (its day script, spa44.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/bonsai.png" } }

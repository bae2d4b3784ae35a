-- Day 5 of the garden of healing oils (its day script, spa75.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

-- Day 3 of the garden of healing oils (its day script, spa73.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

-- Day 4 of the grand salon (its day script, spa104.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

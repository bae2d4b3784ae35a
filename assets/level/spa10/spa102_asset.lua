-- Day 3 of the grand salon (its day script, spa103.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

-- Day 5 of the grand salon (its day script, spa105.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

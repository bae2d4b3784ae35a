-- Day 3 of the island spa (its day script, spa53.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/orchid.png" } }

-- Day 4 of the desert bath house (its day script, spa34.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

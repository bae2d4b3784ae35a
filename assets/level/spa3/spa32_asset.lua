-- Day 3 of the desert bath house (its day script, spa33.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

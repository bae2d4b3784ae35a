-- Day 5 of the desert bath house (its day script, spa35.lua) keeps the decoration day 3 added.
LoadAssetsFromScript { pictures = { "common/decorations/amphora.png" } }

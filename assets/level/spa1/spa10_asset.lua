-- The garden room's first day adds nothing to what the room loads (spa1_asset.lua).
LoadAssetsFromScript {}

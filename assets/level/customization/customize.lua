-- The dressing room: the heroine in front of the mirror on the left, and on the right
-- one palette per dress item on its shelf (stockings, dress, detail, shoes). Each
-- palette's thumbnails lie along the top of its shelf, its colour swatches along the
-- bottom. Her parts are the size of her picture and share its corner; the stockings
-- and shoes go on first, the dress over them and the detail over the dress.
CustomizableJade {
    x = 64, y = 70, zLayer = 1,
    dressItems = {
        { id = 0, x = 0, y = 0 },
        { id = 3, x = 0, y = 0 },
        { id = 1, x = 0, y = 0 },
        { id = 2, x = 0, y = 0 },
    },
}

local function Row(count)
    local positions = {}
    local x = 14
    for i = 1, count do
        table.insert(positions, { x = x, y = 82 })
        x = x + 48
    end
    return positions
end

-- Thumbnails are 52 pixels square, 54 apart: six fit between the shelf's left edge and
-- its picture.
local function Thumbs(count)
    local thumbs = {}
    local x = 16
    for i = 1, count do
        table.insert(thumbs, { x = x, y = 14 })
        x = x + 54
    end
    return thumbs
end

-- The swatches' colours are what the matrices make of each item's first colours.
DressItemPalette {
    x = 362, y = 24, zLayer = 2, id = 0,
    swatchColors = {
        { color = 0xf2e4d0, colormatrix = {} },
        { color = 0xb5ab9c, colormatrix = { brightness = -0.25 } },
        { color = 0x404040, colormatrix = { saturation = 0, brightness = -0.72 } },
        { color = 0x6de5ff, colormatrix = { saturation = 5, brightness = -0.1, hue = 150 } },
        { color = 0xffc0e5, colormatrix = { saturation = 5, hue = 300 } },
        { color = 0x949de5, colormatrix = { saturation = 4, brightness = -0.3, hue = 200 } },
    },
    swatchPos = Row(6),
    thumbList = Thumbs(1),
}
DressItemPalette {
    x = 362, y = 156, zLayer = 2, id = 1,
    swatchColors = {
        { color = 0x6cc7be, colormatrix = {} },
        { color = 0xf99cc0, colormatrix = { hue = 160 } },
        { color = 0xd5a2f1, colormatrix = { hue = 110 } },
        { color = 0xd8ae75, colormatrix = { hue = 230 } },
        { color = 0x85c67b, colormatrix = { hue = 300 } },
        { color = 0x526664, colormatrix = { saturation = 0.4, brightness = -0.45 } },
    },
    swatchPos = Row(6),
    thumbList = Thumbs(1),
}
DressItemPalette {
    x = 362, y = 288, zLayer = 2, id = 2,
    swatchColors = {
        { color = 0xf08a7a, colormatrix = {} },
        { color = 0x98a945, colormatrix = { hue = 70 } },
        { color = 0x45b995, colormatrix = { hue = 150 } },
        { color = 0x5eabdc, colormatrix = { hue = 200 } },
        { color = 0xb48ff5, colormatrix = { hue = 260 } },
        { color = 0xd3d3d3, colormatrix = { saturation = 0, brightness = 0.55 } },
    },
    swatchPos = Row(6),
    thumbList = Thumbs(6),
}
DressItemPalette {
    x = 362, y = 420, zLayer = 2, id = 3,
    swatchColors = {
        { color = 0x9a6240, colormatrix = {} },
        { color = 0x452c1c, colormatrix = { brightness = -0.55 } },
        { color = 0x14837f, colormatrix = { saturation = 1.4, hue = 150 } },
        { color = 0x3d70c6, colormatrix = { saturation = 1.6, hue = 200 } },
        { color = 0xb5b5b5, colormatrix = { saturation = 0, brightness = 0.5 } },
        { color = 0xc64d87, colormatrix = { saturation = 1.5, hue = 300 } },
    },
    swatchPos = Row(6),
    thumbList = Thumbs(1),
}

-- The display the game opens with: read once at start-up. A player who has a profile
-- keeps the full-screen choice saved with it; the other values hold for everyone.
width = 800
height = 600
fullscreen = false
cursor = true

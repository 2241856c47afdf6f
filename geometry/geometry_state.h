#pragma once

// Empties what the geometry library holds for the loaded catalogue and the frames drawn so far:
// the materials, the current texture worker's textures and the frame's labels. GL names are freed
// under the context guard and only where a context can be had, so the reset runs offscreen too.
// The placed instances are their scenes' (each scene's render list) and go with them. Kept for the
// run: the texture worker and the current font, which the 3D view makes once with its context and
// which unpublish themselves when they go, and the shared zero texture.
// Call the catalogue's reset first: its modules and colour configurations point at materials.
void ResetGeometryState();

#pragma once

// Empties what the geometry library holds for the loaded catalogue and the frames drawn so far:
// placed instances still registered with the renderer (they are deleted, so their owners must be
// gone), the materials, the current texture worker's textures, the render mode, eye and
// projection, the frame's labels and the triangle count. GL names are freed under the context
// guard and only where a context can be had, so the reset runs offscreen too. Kept for the run:
// the renderer, the texture worker and the current font, which the 3D view makes once with its
// context and which unpublish themselves when they go, and the shared zero texture.
// Call the catalogue's reset first: its modules and colour configurations point at materials.
void ResetGeometryState();

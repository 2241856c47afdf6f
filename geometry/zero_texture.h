#pragma once

#include "texture.h"

// Stands for a missing texture: one OpenGL name shared by all zero textures, made on first use
// and never given an image, so binding it leaves a group untextured. Never released.
class ZeroTexture : public Texture
{
public:
    ZeroTexture();

    unsigned GetGlId() override;
    bool ReleaseGl() override { return true; }
};

// The program's one zero texture: no name, no worker, no source.
extern ZeroTexture g_zeroTexture;

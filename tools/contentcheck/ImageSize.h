#pragma once
// The width and height a PNG or JPEG file declares, read from its header without
// decoding it.

#include <string>

struct TImageSize
{
    int mWidth = 0;
    int mHeight = 0;
};

class ImageSize
{
public:
    // The size declared by the PNG or JPEG bytes; false when they are neither, or when no
    // size could be found.
    static bool Read(const std::string& bytes, TImageSize& size);

private:
    static bool ReadPng(const std::string& bytes, TImageSize& size);
    static bool ReadJpeg(const std::string& bytes, TImageSize& size);
};

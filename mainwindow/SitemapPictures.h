#pragma once

class ImageList;

// The program map's pictures, 16 by 16 pixels, numbered 1 to 31: the closed and the open area, and one picture
// per kind of function.
namespace SitemapPictures {
constexpr int kCount = 31;
void fill(ImageList& list);
} // namespace SitemapPictures

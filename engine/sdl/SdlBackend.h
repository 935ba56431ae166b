#pragma once
// The process's SDL graphics back end: the one renderer every frame, screenshot and render
// texture draws with, and the fonts labels use. Internal to eng_sdl.
#include "SdlRenderer.h"

namespace eng::sdl {

/// The shared renderer (the back end is installed if it was not).
SdlRenderer& sharedRenderer();
/// Makes the shared renderer one that draws into `window` (null: back to memory only). Textures
/// of the renderer it replaces are decoded again when next drawn; call it before any label or
/// render texture is made, and after the last is gone.
void attachWindow(SDL_Window* window);
/// One whole frame of the running scene into the renderer's main target texture, or with
/// `toWindow` into the window it draws into (when it has one); with `within`, only the pixels in
/// that box are drawn again (see Renderer::beginFrameWithin).
void renderFrame(SdlRenderer& renderer, bool toWindow = false, const SDL_Rect* within = nullptr);
/// The pixels of a texture's picture, decoded from its file (the caller frees the surface). A
/// stand-in texture, or a picture that cannot be decoded (one log line), gets a flat surface of
/// the texture's size in its stand-in colour. The file's header is checked again on the bytes that
/// are decoded, so a file changed or damaged since it was first read cannot make the decoder
/// allocate more than such a file can hold. Null only when memory runs out.
[[nodiscard]] SDL_Surface* decodePicture(const Texture& texture);
/// A texture's picture decoded straight into a texture of `renderer`, when it is an 8-bit RGBA PNG
/// without interlacing (as the game's own pictures are): in the layout SDL gives such a picture's
/// surface and keeps for its texture, so it holds the very bytes, with no surface in between and
/// no copy of it; `seeThrough` is measured on the way. Null for any other picture, and for one
/// that cannot be read or decoded whole: decodePicture then decodes it, or says what is wrong.
[[nodiscard]] SDL_Texture* decodeIntoTexture(SDL_Renderer* renderer, const Texture& texture,
                                             SeeThrough& seeThrough);
/// A font file as the stream the fonts read it through (its reader closes it): read a few blocks
/// at a time and kept in memory, as a font reads its glyphs a few bytes at a time, here and there.
/// Null when it cannot be opened or is not a file.
[[nodiscard]] SDL_RWops* openFontFile(const std::string& path);

}  // namespace eng::sdl

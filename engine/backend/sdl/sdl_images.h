// Pictures for both SDL backends: decoded with SDL_image into RGBA surfaces, texts rendered
// with SDL_ttf. Pictures that are not PNG or JPEG, or whose header claims more than
// kMostPictureSide, are refused before decoding. When a picture file is decoded depends on
// the way asked for:
// - AtLoad: in full when it is loaded (the scene's build waits for it);
// - Lazy (headless runs that draw nothing): a PNG's size is read from its header and its
//   pixels are decoded only when a frame draws it;
// - Ahead (a window): a PNG's size is read from its header and worker threads decode it at
//   once, so a scene's build does not wait and its pictures are ready by the time it shows;
//   asking for the pixels of one still being decoded waits for it (or decodes it there).
// A picture that fails to decode late shows the placeholder pattern at the size given out.
// Once a renderer has made its texture, `uploaded` lets the pixels go (a file is decoded again
// if they are asked for later), so each picture is held once. Pixels made in memory (texts,
// pictures from pixels) stay: nothing could make them again.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/alpha_info.h"
#include "engine/media/image_provider.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class Decoding { AtLoad, Lazy, Ahead };

class SdlImages : public ImageProvider {
public:
    /// `keepPixels`: surfaces stay after their texture is made (the old way, for comparison).
    explicit SdlImages(Decoding decoding, bool keepPixels = false);
    ~SdlImages() override;
    SdlImages(const SdlImages&) = delete;
    SdlImages& operator=(const SdlImages&) = delete;

    ImageInfo loadImage(const std::string& path) override;
    /// Texts at a scale above 1 are rendered at size x scale; their design size is the one
    /// the text has at scale 1 (textSize), so layouts do not move.
    ImageInfo renderText(const TextSpec& request) override;
    /// The pixels `request` renders to at scale 1, measured (unwrapped text is not drawn);
    /// false when it renders to nothing.
    bool textSize(const TextSpec& request, int& width, int& height);
    ImageInfo fromPixels(const std::uint8_t* rgba, int width, int height) override;
    ImageInfo decodeImage(const std::uint8_t* data, std::size_t size) override;
    void release(int id) override;

    /// The pixels of a picture (decoding it now, or waiting for its decoding, if need be);
    /// nullptr if broken or released.
    SDL_Surface* surface(int id);
    /// True when surface(id) would not wait: its pixels are there (or it is broken or gone).
    bool ready(int id);
    /// A renderer made the texture of `id`: its pixels may go.
    void uploaded(int id);
    /// A renderer needs the pixels of `id` again (to move its texels): when decoding ahead and
    /// they went, the workers decode its file again, and ready(id) says when they are there.
    void decodeAgain(int id);
    /// True when `id` could not be decoded and its pixels are the placeholder pattern.
    bool broken(int id) const;
    /// Pictures whose pixels are ready (decoded ahead, or made in memory) and that no renderer
    /// has taken yet, oldest first; at most `most` (each given out once). Only when decoding ahead.
    void takeReady(std::vector<int>& out, std::size_t most);

    /// Bumped whenever an id is released, so renderers can drop their textures of it.
    std::uint64_t generation() const { return m_generation; }
    bool alive(int id) const { return m_entries.count(id) != 0; }
    /// Memory of the decoded pixels held now (decoded ahead and not yet collected included).
    std::size_t surfaceBytes();
    /// Where picture `id`'s texels show and are solid, when it was decoded ahead (scanned on
    /// the decoding thread); nullptr otherwise, and the renderer scans it itself.
    const AlphaInfo* alphaInfo(int id) const;

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        std::string path;      // the file, when it can be decoded (again)
        bool pending = false;  // decoding ahead: the pixels are with the workers
        bool decoded = false;  // the file's pixels were decoded once (lazily or ahead)
        bool broken = false;
        bool scanned = false;  // `alpha` holds the scan of these pixels
        AlphaInfo alpha;
    };
    struct Decoded {
        SDL_Surface* surface = nullptr;  // nullptr: failed
        AlphaInfo alpha;
    };
    int store(SDL_Surface* s, const std::string& path = {});
    void queueDecode(int id, const std::string& path);
    TTF_Font* font(const std::string& path, int size);
    void collect(int id, Entry& e, bool wait);
    void settle(int id, Entry& e, SDL_Surface* s, const AlphaInfo* alpha = nullptr);
    void work();

    Decoding m_decoding;
    bool m_keepPixels;
    int m_nextId = 1;
    std::uint64_t m_generation = 0;
    std::unordered_map<int, Entry> m_entries;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    std::deque<int> m_fresh;  // ids not yet taken by a renderer, oldest first (decoding ahead)

    // The workers' side, under m_mutex.
    struct Job {
        int id;
        std::string path;
    };
    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<Job> m_queue;
    std::unordered_map<int, Decoded> m_done;       // decoded, not collected
    std::unordered_set<int> m_busy;                // being decoded now
    std::unordered_set<int> m_dropped;             // released while being decoded
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace eng

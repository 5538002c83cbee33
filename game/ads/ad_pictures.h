// The advert pictures, each loaded once however many items show it: a load is shared by every item
// asking for the same address while it runs, and a picture still shown is handed out again. At
// most kMaxDownloads run at a time and kMaxRequestsPerRead are made for one read of a feed. A
// picture is refused from its header when it is larger than an advert needs, decoded off the
// frame loop, and made a texture on the main thread only while all advert pictures together stay
// within kMaxHeldBytes. A load nobody waits for any more is dropped, whatever stage it is in.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/platform/download_request.h"
#include "engine/platform/picture_decoder.h"
#include "engine/render/texture.h"

namespace game {

class AdPictureLoad : public engine::AsyncOperation {
  public:
    explicit AdPictureLoad(std::string url) : m_Url(std::move(url)) {}
    bool isDone() const override { return m_Stage == Stage::Done; }
    const std::string& Url() const { return m_Url; }
    // Once done: the picture, or null and the reason.
    const std::shared_ptr<engine::Texture>& Picture() const { return m_Picture; }
    const std::string& Error() const { return m_Error; }

  private:
    friend struct AdPictureLoader;
    enum class Stage { Queued, Downloading, Decoding, Done };
    std::string m_Url;
    Stage m_Stage = Stage::Queued;
    std::shared_ptr<engine::DownloadRequest> m_Request;
    std::shared_ptr<engine::PictureDecodeJob> m_Job;
    std::shared_ptr<void> m_Reserved;  // its share of kMaxHeldBytes while it decodes
    std::shared_ptr<engine::Texture> m_Picture;
    std::string m_Error;
};

namespace AdPictures {

inline constexpr int kMaxDownloads = 4;
inline constexpr int kMaxRequestsPerRead = 256;
inline constexpr int kMaxSide = 2048;                      // pixels, either way
inline constexpr size_t kMaxPixels = 2048 * 1024;          // a poster at twice its size, with room
inline constexpr size_t kMaxHeldBytes = size_t{32} << 20;  // decoded pixels of all advert pictures

// The picture at `url`, of the feed whose root is `feedRoot`.
std::shared_ptr<AdPictureLoad> Get(const std::string& feedRoot, const std::string& url);
// Waits for a load, advancing the advert pictures each frame while it does.
engine::WaitUntil Arrival(std::shared_ptr<AdPictureLoad> load);
// A read of the feed at `feedRoot` begins: its picture requests are counted afresh.
void FeedRead(const std::string& feedRoot);
// On the main thread: starts downloads as others end, hands downloaded pictures to the decoder
// and makes textures of decoded ones. Waiting through Arrival calls it; more calls are harmless.
void Poll();

size_t HeldBytes();  // decoded pixels held by advert pictures, and reserved for those decoding
int Downloading();   // downloads running now
void Reset();        // forgets every load, picture shown and count (tests)

}  // namespace AdPictures
}  // namespace game

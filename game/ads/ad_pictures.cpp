/*
 * Takes advert pictures from address to texture through the stages Queued, Downloading, Decoding
 * and Done. Get hands out a load, and poll moves the loads on; nothing advances between polls, so
 * a waiter has to keep polling, as Arrival does. One loader holds the shared state, but only weak
 * pointers to loads and pictures: the callers own them, and letting go of one cancels or frees it.
 * Decoded memory is booked before decoding starts and given back when the picture is dropped.
 */
#include "game/ads/ad_pictures.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/platform/picture_decode.h"
#include "game/ads/ad_net.h"
#include "game/framework/seams/services.h"

namespace game {

// Friend of AdPictureLoad and the only code that changes a load's stage, request, job or result.
struct AdPictureLoader {
    using Stage = AdPictureLoad::Stage;

    // Shared with the pictures, which may outlive the loader.
    std::shared_ptr<size_t> held = std::make_shared<size_t>(0);
    std::vector<std::weak_ptr<AdPictureLoad>> loads;  // not done yet, in the order asked for
    // By address. Entries can outlive their picture, so each use has to lock the pointer and test
    // it.
    std::unordered_map<std::string, std::weak_ptr<engine::Texture>> shown;
    std::unordered_map<std::string, int> requests;  // by feed root, since its last read

    static engine::PictureLimits limits() {
        engine::PictureLimits l;
        l.maxBytes = AdNet::kPictureMaxBytes;
        l.maxWidth = l.maxHeight = AdPictures::kMaxSide;
        l.maxPixels = AdPictures::kMaxPixels;
        return l;
    }

    // Makes a load that is finished from the start, for answers that need no transfer: a picture
    // already shown, or a refusal.
    static std::shared_ptr<AdPictureLoad> done(const std::string& url,
                                               std::shared_ptr<engine::Texture> picture, std::string error) {
        auto load = std::make_shared<AdPictureLoad>(url);
        load->m_Stage = Stage::Done;
        load->m_Picture = std::move(picture);
        load->m_Error = std::move(error);
        return load;
    }

    // Dropping the request, the job and the reservation here returns the booked bytes at once,
    // even while a waiter still holds the failed load.
    static void fail(AdPictureLoad& load, std::string error) {
        load.m_Stage = Stage::Done;
        load.m_Error = std::move(error);
        load.m_Request.reset();
        load.m_Job.reset();
        load.m_Reserved.reset();
    }

    std::shared_ptr<void> reserve(size_t bytes) {
        *held += bytes;
        // The pointer is null, but a shared_ptr made with a deleter still runs it when the last
        // copy goes, and that gives the bytes back. The deleter holds its own reference to the
        // counter, so it works even after the loader is destroyed.
        return std::shared_ptr<void>(nullptr, [held = held, bytes](void*) { *held -= bytes; });
    }

    void downloaded(AdPictureLoad& load) {
        const engine::DownloadRequest& r = *load.m_Request;
        if (!r.ok()) return fail(load, r.error().empty() ? "download failed" : r.error());
        std::string why;
        std::optional<engine::PictureSize> size = engine::checkPicture(r.bytes(), limits(), &why);
        if (!size) return fail(load, why);
        // Four bytes per pixel, multiplied as size_t: 1024 x 512 takes 2 MiB, so sixteen such
        // pictures fill the 32 MiB of kMaxHeldBytes.
        const size_t bytes = static_cast<size_t>(size->width) * static_cast<size_t>(size->height) * 4;
        if (*held + bytes > AdPictures::kMaxHeldBytes)
            return fail(load, "advert pictures would hold more than " +
                                  std::to_string(AdPictures::kMaxHeldBytes >> 20) + " MiB with this one (" +
                                  std::to_string(size->width) + "x" + std::to_string(size->height) + ")");
        // Booked before the decoder starts, so that pictures decoding at the same time cannot each
        // count on the same free room.
        load.m_Reserved = reserve(bytes);
        load.m_Job = Services::pictureDecoder().decode(r.bytes(), limits());
        // r refers to this request, so it must not be used after this line.
        load.m_Request.reset();
        load.m_Stage = Stage::Decoding;
    }

    void decoded(AdPictureLoad& load) {
        std::string why;
        engine::SurfacePtr pixels = load.m_Job->take(&why);
        if (!pixels) return fail(load, why);
        std::shared_ptr<engine::Texture> texture = engine::Texture::fromSurface(pixels.release());
        if (!texture) return fail(load, "picture could not be made into a texture");
        // The picture carries its share of the budget for as long as anyone shows it.
        struct Held {
            std::shared_ptr<engine::Texture> texture;
            std::shared_ptr<void> share;
        };
        auto holder = std::make_shared<Held>(Held{std::move(texture), std::move(load.m_Reserved)});
        // Points at the texture but shares ownership of the holder, so the last user to let go
        // frees the texture and its share of the budget together.
        load.m_Picture = std::shared_ptr<engine::Texture>(holder, holder->texture.get());
        load.m_Job.reset();
        load.m_Stage = Stage::Done;
        shown[load.m_Url] = load.m_Picture;
    }

    void start(AdPictureLoad& load) {
        load.m_Request = AdNet::GetPicture(load.m_Url);
        load.m_Stage = Stage::Downloading;
    }

    int downloading() const {
        // A load dropped by its waiters stops counting at once, before poll has removed its entry.
        return static_cast<int>(std::count_if(loads.begin(), loads.end(), [](const auto& w) {
            auto l = w.lock();
            return l && l->m_Stage == Stage::Downloading;
        }));
    }

    // Works in three passes: advance what is running, fill free slots from the queue in the order
    // asked for, then keep the unfinished. A download that ends in the first pass frees its slot
    // for the second, so with four running and one finishing, a queued load starts in the same
    // call.
    void poll() {
        // Held here while they advance; those done leave the list (their waiters keep them).
        std::vector<std::shared_ptr<AdPictureLoad>> live;
        for (const auto& w : loads)
            if (auto l = w.lock()) live.push_back(l);
        int running = 0;
        for (auto& l : live) {
            if (l->m_Stage == Stage::Downloading && l->m_Request->isDone()) downloaded(*l);
            if (l->m_Stage == Stage::Decoding && l->m_Job->isDone()) decoded(*l);
            running += l->m_Stage == Stage::Downloading;
        }
        for (auto& l : live) {
            if (l->m_Stage != Stage::Queued || running >= AdPictures::kMaxDownloads) continue;
            start(*l);
            if (l->m_Request->isDone()) downloaded(*l);  // refused without a transfer
            if (l->m_Stage == Stage::Decoding && l->m_Job->isDone()) decoded(*l);
            running += l->m_Stage == Stage::Downloading;
        }
        loads.clear();
        for (auto& l : live)
            if (l->m_Stage != Stage::Done) loads.push_back(l);
    }

    std::shared_ptr<AdPictureLoad> get(const std::string& feedRoot, const std::string& url) {
        // A picture still in use, or a load still under way, is handed out without adding to the
        // feed's request count.
        if (auto it = shown.find(url); it != shown.end())
            if (auto picture = it->second.lock()) return done(url, std::move(picture), "");
        for (const auto& w : loads)
            if (auto l = w.lock(); l && l->m_Url == url && l->m_Stage != Stage::Done) return l;
        // A root not seen before starts at 0. With the limit at 256, the 257th request gets a
        // finished load carrying the reason.
        int& asked = requests[feedRoot];
        if (asked >= AdPictures::kMaxRequestsPerRead)
            return done(url, nullptr,
                        "more than " + std::to_string(AdPictures::kMaxRequestsPerRead) +
                            " advert pictures asked for in one read of the feed");
        ++asked;
        auto load = std::make_shared<AdPictureLoad>(url);
        loads.push_back(load);
        // Starts the download right away if a slot is free. The local pointer keeps the load alive
        // meanwhile, since the list holds only a weak one.
        poll();
        return load;
    }
};

namespace AdPictures {
namespace {
AdPictureLoader& loader() {
    static AdPictureLoader l;
    return l;
}
}  // namespace

std::shared_ptr<AdPictureLoad> Get(const std::string& feedRoot, const std::string& url) {
    return loader().get(feedRoot, url);
}

engine::WaitUntil Arrival(std::shared_ptr<AdPictureLoad> load) {
    // The condition owns the load, so it stays alive for as long as something waits on it.
    return engine::WaitUntil([load = std::move(load)] {
        Poll();
        return load->isDone();
    });
}

void FeedRead(const std::string& feedRoot) {
    AdPictureLoader& l = loader();
    l.requests[feedRoot] = 0;
    // Without this the map would keep an entry for every address ever shown.
    std::erase_if(l.shown, [](const auto& entry) { return entry.second.expired(); });
}

void Poll() { loader().poll(); }

size_t HeldBytes() { return *loader().held; }
int Downloading() { return loader().downloading(); }

void Reset() {
    // The held counter is left alone: pictures still in use subtract their share when they go, and
    // from a zeroed counter that would wrap around.
    AdPictureLoader& l = loader();
    l.loads.clear();
    l.shown.clear();
    l.requests.clear();
}

}  // namespace AdPictures
}  // namespace game

// What the adverts ask of the network, in the safe form: feeds and pictures over HTTPS only
// (TLS verified; redirects followed only to HTTPS on the same host, at most 5, by the download
// backend), with connect and total timeouts and size limits (AdPictures bounds what pictures are
// decoded and held); store links opened only as https (http too where the build's settings allow
// it) with a well-formed host and port, through the open-URL service (or behind the number lock on
// ApplePay).
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/download_request.h"
#include "engine/render/texture.h"
#include "game/ads/ad_rules.h"

namespace game::AdNet {

inline constexpr size_t kFeedMaxBytes = 1u << 20;
inline constexpr size_t kPictureMaxBytes = 4u << 20;

// "" when a feed or picture may be fetched from `url`: https, or http to 127.0.0.1 when
// `allowLocalHttp`; else the reason.
std::string CheckFetchUrl(const std::string& url, bool allowLocalHttp);

// The export type and own identifier of the build, and the hosts of the settings.
ExportType Build();
AppID OwnAppID();
AdRules::Hosts Hosts();
// The root is non-empty and the internet reachable, or the root's host is this machine: the
// adverts may go online.
bool Online(const std::string& root);

// A GET of a feed (1 MiB) or a picture (4 MiB); a refused address completes with its reason.
// The caller owns the request: dropping it stops the transfer.
std::shared_ptr<engine::DownloadRequest> GetFeed(const std::string& url);
std::shared_ptr<engine::DownloadRequest> GetPicture(const std::string& url);

// The tap on an advert (`asker`): on ApplePay the number lock with a pass action that does
// nothing, shown above the interface the advert is on; elsewhere the link, opened only when it
// is an https URL (or http with the settings' AllowHttpStoreLinks) with a well-formed host and a
// port of 1 to 65535 (refusals are logged).
void OpenStoreLink(const std::string& link, engine::GameObject& asker);

// The shared uniform integer of the adverts ([min, max)), from the game's random source.
int RandomInt(int min, int max);
// A new uniform number in [0, 1] (the feeds' cache-buster).
float RandomFloat();

}  // namespace game::AdNet

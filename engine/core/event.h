// Multicast events. Adding twice subscribes twice; Remove takes off the last matching entry;
// dispatch runs in add order over a snapshot and skips handlers whose owner has died, so handlers
// may add, remove, clear or destroy the owner while the event is being raised.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;
    using Token = uint64_t;

    // Member handler: identity is (owner, member), so Remove with the same pair works.
    template <class T>
    void add(T* owner, void (T::*member)(Args...)) {
        Handle<T> h(owner);
        push(owner->id(), keyOf(member), [h, member](Args... a) {
            if (T* p = h.get()) (p->*member)(a...);
        });
    }
    template <class T>
    void remove(T* owner, void (T::*member)(Args...)) {
        removeKey(owner->id(), keyOf(member));
    }
    // Free handler bound to an owner (skipped once the owner is gone); returns a token for remove.
    Token add(const Object* owner, Fn fn) {
        Key k{};
        Token t = ++nextToken_;
        std::memcpy(k.data(), &t, sizeof t);
        push(owner ? owner->id() : ObjectId{}, k, std::move(fn));
        return t;
    }
    // A handler with no owner (static code).
    Token add(Fn fn) { return add(nullptr, std::move(fn)); }
    void remove(Token t) {
        for (size_t i = entries_->size(); i-- > 0;) {
            const Entry& e = (*entries_)[i];
            Token et;
            std::memcpy(&et, e.key.data(), sizeof et);
            if (e.tokenKey && et == t) {
                eraseAt(i);
                return;
            }
        }
    }
    void clear() {
        copyOnWrite();
        entries_->clear();
    }
    size_t count() const { return entries_->size(); }
    bool empty() const { return entries_->empty(); }

    void operator()(Args... args) const {
        auto snapshot = entries_;  // keeps this list alive while handlers change the event
        for (const Entry& e : *snapshot) {
            if (e.owner.valid() && !ObjectTable::instance().get(e.owner)) continue;
            e.fn(args...);
        }
    }

  private:
    using Key = std::array<char, 24>;
    struct Entry {
        ObjectId owner;
        Key key;
        bool tokenKey;
        Fn fn;
    };
    template <class M>
    static Key keyOf(M member) {
        static_assert(sizeof(M) <= sizeof(Key) - 1);
        Key k{};
        std::memcpy(k.data(), &member, sizeof member);
        k.back() = 1;  // distinguishes member keys from tokens
        return k;
    }
    void push(ObjectId owner, Key k, Fn fn) {
        copyOnWrite();
        entries_->push_back(Entry{owner, k, k.back() == 0, std::move(fn)});
    }
    void removeKey(ObjectId owner, Key k) {
        for (size_t i = entries_->size(); i-- > 0;) {
            const Entry& e = (*entries_)[i];
            if (e.owner == owner && e.key == k) {
                eraseAt(i);
                return;
            }
        }
    }
    void eraseAt(size_t i) {
        copyOnWrite();
        entries_->erase(entries_->begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A dispatch in progress holds the old list; changes go to a fresh copy.
    void copyOnWrite() {
        if (entries_.use_count() > 1) entries_ = std::make_shared<std::vector<Entry>>(*entries_);
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Token nextToken_ = 0;
};

}  // namespace engine

#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Observers by notification name. `postNotification` on the main thread delivers at once, in the
// order observers were added; posted from any other thread it is queued and delivered on the main
// loop (`dispatchQueued`, called by the director every frame). An observer destroyed without removing
// itself is unhooked by its destructor, so it is never called after it went away.
class NotificationCenter {
  public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // `target` identifies the observer for removal; `sender`, when set, filters posts by object.
    void addObserver(Ref* target, const std::string& name, Handler handler, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    int observerCount(const std::string& name) const;
    // Every observer of every name.
    int observerCount() const;

    void postNotification(const std::string& name, Ref* object = nullptr);
    void dispatchQueued();

    // The thread that runs the frame loop; set at creation, re-set by the director when it starts.
    void setMainThread(std::thread::id id) { m_mainThread = id; }

  private:
    NotificationCenter();

    struct Observer {
        Ref* target;
        std::string name;
        Handler handler;
        Ref* sender;
        bool removed = false;
    };
    struct Queued {
        std::string name;
        RefPtr<Ref> object;
    };

    void deliver(const std::string& name, Ref* object);

    std::vector<Observer> m_observers;
    int m_delivering = 0;
    std::thread::id m_mainThread;
    std::mutex m_queueMutex;
    std::vector<Queued> m_queue;
};

}  // namespace engine

#pragma once

class b2Contact;

namespace gbox2d {

class GB2Node;

// Handed to every contact handler; valid only while the handlers of one report run.
class GB2Collision {
  public:
    explicit GB2Collision(b2Contact* contact = nullptr) : m_contact(contact) {}
    virtual ~GB2Collision() = default;
    virtual b2Contact* getContact() const { return m_contact; }
    virtual void setContact(b2Contact* contact) { m_contact = contact; }

  private:
    b2Contact* m_contact;
};

class GB2ContactCallbackBase {
  public:
    virtual ~GB2ContactCallbackBase() = default;
    virtual void collide(GB2Node* self, GB2Node* other, GB2Collision* collision) = 0;
};

// Calls a member handler of T on `self`; a `self` that is not a T is left alone.
template <class T>
class GB2ContactCallback : public GB2ContactCallbackBase {
  public:
    using Handler = void (T::*)(GB2Node* other, GB2Collision* collision);
    explicit GB2ContactCallback(Handler handler) : m_handler(handler) {}

    void collide(GB2Node* self, GB2Node* other, GB2Collision* collision) override;

  private:
    Handler m_handler;
};

}  // namespace gbox2d

#include "SDK/Tools/TxBox2d/GB2Node.h"

template <class T>
void gbox2d::GB2ContactCallback<T>::collide(GB2Node* self, GB2Node* other, GB2Collision* collision) {
    if (T* target = dynamic_cast<T*>(self)) (target->*m_handler)(other, collision);
}

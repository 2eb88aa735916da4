#pragma once
// A panel class placed in layouts: BaseView's lookup plus the layout component's copy and re-binding
// (T declares `void Fields(engine::FieldVisitor&)`), so a panel inside a list row template is copied
// with its references pointing into the copy.
//
// Each panel class clears its static cache in its destructor, so a cached pointer never outlives its
// object (scene changes and test resets delete panels).

#include "engine/LayoutComponent.h"
#include "ui/common/BaseView.h"

#include <functional>
#include <memory>

template <typename T> class ViewComponent : public BaseView
{
public:
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    void VisitLayoutFields(engine::FieldVisitor& visitor) override { static_cast<T*>(this)->Fields(visitor); }

protected:
    ViewComponent() = default;
    ViewComponent(const ViewComponent& other) = default;

    // GetInstance() of a panel class: the cached panel while its object lives and stays in place,
    // otherwise the lookup by name, then cached.
    static T* CachedInstance(T*& cache, const char* name)
    {
        if (cache && !cache->IsDestroyed() && !cache->Owner().IsDestroyed())
            return cache;
        cache = BaseView::GetInstance<T>(name);
        return cache;
    }
};

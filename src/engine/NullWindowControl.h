#pragma once
// The window control of a run without a window: remembers what it was asked (tests read it back).

#include "engine/IWindowControl.h"

namespace engine
{

class NullWindowControl : public IWindowControl
{
public:
    void SetFullScreen(bool on) override
    {
        m_fullScreen = on;
        ++m_requests;
    }
    bool IsFullScreen() const override { return m_fullScreen; }
    void SetSizeShare(int percent) override
    {
        m_sizeShare = percent;
        ++m_requests;
    }
    int SizeShare() const { return m_sizeShare; }
    int Requests() const { return m_requests; }

private:
    bool m_fullScreen = false;
    int m_sizeShare = 0;
    int m_requests = 0;
};

} // namespace engine

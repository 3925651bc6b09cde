// A horizontal scroll view that snaps to whole pages: swipes, previous and next buttons, page dots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class UIRect;
class Button;
class Object;

/// On an object with a UIRect (the viewport, which clips what it holds). `content` is the strip
/// that moves; each of its direct children with a UIRect is one page, as wide as the viewport.
/// A swipe across the viewport longer than `swipeThreshold` turns one page; a shorter one
/// springs back. Once a press has moved a few pixels it is a swipe, and the button under it is
/// let go without a click. Scrolling runs on unscaled time, so it works while the game is paused.
class PagedScrollView : public Component {
public:
    UIRect* content = nullptr;
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    /// Parent of the page dots: its i-th child's Image shows `dotOn` on page i, `dotOff` on others.
    Object* pageDots = nullptr;
    Sprite dotOn, dotOff;
    int startPage = 0;
    /// Design pixels a swipe must travel to turn the page.
    float swipeThreshold = 80;
    /// Seconds for the strip to cover about two thirds of the way to its page.
    float snapTime = 0.08f;
    /// Places the pages side by side at the viewport's size when the view wakes.
    bool arrangePages = true;

    int page() const { return page_; }
    int pageCount() const;
    /// Goes to a page (clamped to the pages there are).
    void GoToPage(int page);
    /// Shows a page at once, without the glide (the page a screen opens on).
    void ShowPage(int page);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    /// The strip's offset now, in design pixels (0 on the first page, −width × page when settled).
    float offset() const { return offset_; }

    void awake() override;
    void update() override;
    static void reflect(Fields<PagedScrollView>& f);

private:
    float pageWidth() const;
    void showState();
    int page_ = 0;
    float offset_ = 0;
    float baseX_ = 0;
    bool dragging_ = false;
    bool swiping_ = false;
    float dragStart_ = 0;
    float drag_ = 0;
};

}  // namespace engine

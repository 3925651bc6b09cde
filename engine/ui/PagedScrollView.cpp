// Page snapping, swipe tracking, the buttons' interactability and the page dots.
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// Keeps a strip of pages resting on a whole page while a swipe can pull it. GoToPage only changes
// page_ and refreshes buttons and dots; update then eases offset_ towards that page each frame and
// writes it to the strip on top of baseX_. ShowPage sets the offset at once instead. awake comes
// first: it lays out the pages, records baseX_ and connects the buttons.
constexpr float kSwipeStart = 12;  // design pixels before a press counts as a swipe

// A button listener that reaches the view through a handle, so a removed view is simply skipped.
template <class Fn>
void listen(Button* b, ObjRef view, Fn fn) {
    if (!b) return;
    b->onClick.listeners.push_back([view, fn] {
        World* w = World::current();
        if (Object* o = w ? w->resolve(view) : nullptr)
            if (auto* v = o->get<PagedScrollView>()) fn(*v);
    });
}
}  // namespace

// Children without a UIRect are skipped here and in awake's layout, so page numbers match the
// placed positions.
int PagedScrollView::pageCount() const {
    if (!content) return 0;
    int n = 0;
    for (Object* ch : content->object().children())
        if (ch->get<UIRect>()) ++n;
    return n;
}

float PagedScrollView::pageWidth() const {
    auto* r = object().get<UIRect>();
    return r ? r->size.x : 0.f;
}

void PagedScrollView::awake() {
    auto* view = object().get<UIRect>();
    if (view) view->clipChildren = true;
    if (content && view && arrangePages) {
        int i = 0;
        for (Object* ch : content->object().children())
            if (auto* p = ch->get<UIRect>()) {
                // With anchor and pivot at the top-left, position is the page's left edge: in a
                // viewport 600 wide, page 2 starts at 1200.
                p->anchor = p->pivot = {0, 0};
                p->position = {static_cast<float>(i++) * view->size.x, 0};
                p->size = view->size;
            }
        content->anchor = content->pivot = {0, 0};
        content->position = {0, 0};
        // Without pages the strip still gets the width of one.
        content->size = {static_cast<float>(std::max(i, 1)) * view->size.x, view->size.y};
    }
    // Read after the layout, which moves the strip to 0. Every later position is this base plus
    // offset_.
    if (content) baseX_ = content->position.x;
    listen(previousButton, object().ref(), [](PagedScrollView& v) { v.PreviousPage(); });
    listen(nextButton, object().ref(), [](PagedScrollView& v) { v.NextPage(); });
    // With no pages the upper bound is max(0, -1) = 0, which keeps the clamp's range valid and
    // page_ at 0.
    page_ = std::clamp(startPage, 0, std::max(0, pageCount() - 1));
    offset_ = -pageWidth() * static_cast<float>(page_);
    if (content) content->position.x = baseX_ + offset_;
    showState();
}

void PagedScrollView::GoToPage(int p) {
    page_ = std::clamp(p, 0, std::max(0, pageCount() - 1));
    showState();
}

void PagedScrollView::ShowPage(int p) {
    GoToPage(p);
    offset_ = -pageWidth() * static_cast<float>(page_);
    if (content) content->position.x = baseX_ + offset_;
}

void PagedScrollView::showState() {
    int n = pageCount();
    // On the first page only next works, on the last only previous; with one page or none, both
    // are off.
    if (previousButton) previousButton->interactable = page_ > 0;
    if (nextButton) nextButton->interactable = page_ < n - 1;
    if (!pageDots) return;
    int i = 0;
    for (Object* dot : pageDots->children()) {
        if (auto* img = dot->get<Image>()) {
            const Sprite& s = i == page_ ? dotOn : dotOff;
            // Without a sprite for this state the dot keeps its picture and shows the state by
            // opacity alone.
            if (!s.empty()) img->sprite = s;
            else img->color.a = i == page_ ? 1.f : 0.4f;
        }
        // Counts children without an Image too, so a dot's index is its place among all children.
        ++i;
    }
}

void PagedScrollView::update() {
    auto* view = object().get<UIRect>();
    if (!view || !content) return;
    Input& in = world().input();
    Vec2 p = in.pointerScreen();
    if (in.pointerDown() && view->screenRect().contains(p)) {
        dragging_ = true;
        swiping_ = false;
        dragStart_ = p.x;
        drag_ = 0;
    }
    if (dragging_) {
        drag_ = p.x - dragStart_;
        // In the frame of the release the press is no longer turned into a swipe, though its
        // distance can still turn the page below.
        if (!swiping_ && std::abs(drag_) > kSwipeStart && !in.pointerUp()) {
            swiping_ = true;
            world().events().cancelPress(world());
        }
        // A pointer that is no longer held ends the drag as well, so a release not seen here
        // cannot leave the strip dragging.
        if (in.pointerUp() || !in.pointerHeld()) {
            // Pulling left shows the next page. With a threshold of 80, a drag of -100 turns the
            // page and one of -50 leaves page_ alone, so the strip glides back.
            if (drag_ <= -swipeThreshold) NextPage();
            else if (drag_ >= swipeThreshold) PreviousPage();
            dragging_ = swiping_ = false;
            drag_ = 0;
        }
    }
    // The drag shifts the target only during a swipe: page 1 at width 600 with a drag of -50 aims
    // at -650.
    float target = -pageWidth() * static_cast<float>(page_) + (swiping_ ? drag_ : 0.f);
    // The exponential makes the glide independent of frame rate. With snapTime 0.08 a 0.016 s
    // frame covers 1 - e^-0.2, about 18% of the remaining way; a snapTime of 0 or less jumps
    // there.
    float k = snapTime > 0 ? 1 - std::exp(-Time::unscaledDeltaTime / snapTime) : 1.f;
    offset_ += (target - offset_) * k;
    // The easing alone only creeps closer, so the last half pixel is closed in one step.
    if (std::abs(target - offset_) < 0.5f) offset_ = target;
    content->position.x = baseX_ + offset_;
}

void PagedScrollView::reflect(Fields<PagedScrollView>& f) {
    f.field("content", &PagedScrollView::content)
        .field("previousButton", &PagedScrollView::previousButton)
        .field("nextButton", &PagedScrollView::nextButton)
        .field("pageDots", &PagedScrollView::pageDots)
        .field("dotOn", &PagedScrollView::dotOn)
        .field("dotOff", &PagedScrollView::dotOff)
        .field("startPage", &PagedScrollView::startPage)
        .field("swipeThreshold", &PagedScrollView::swipeThreshold)
        .field("snapTime", &PagedScrollView::snapTime)
        .field("arrangePages", &PagedScrollView::arrangePages)
        .method("NextPage", &PagedScrollView::NextPage)
        .method("GoToPage", &PagedScrollView::GoToPage)
        .method("PreviousPage", &PagedScrollView::PreviousPage);
}

EDGEGUARD_COMPONENT(PagedScrollView);

}  // namespace engine

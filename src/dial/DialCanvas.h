#pragma once

#include "dial/DisplayList.h"
#include "dial/LayerCache.h"

#include <QWidget>

namespace pimbrel {

struct DialState;
struct Geometry;

// The drawing surface that fills the dial window. It keeps the face in
// layers and repaints only the layers a new state changed, only where.
class DialCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DialCanvas(QWidget* parent);

    // Takes the state to show; `geometry` must outlive the canvas.
    void show_state(const DialState& state, const Geometry& geometry);

    // Fills a window of side `size` and forgets the layers, which the next
    // state draws anew at the new measurements.
    void relayout(int size);

    // The items on screen, in painting order.
    DisplayList painted() const { return layers_.items(); }
    const LayerCache& layers() const { return layers_; }
    int paint_count() const { return paint_count_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LayerCache layers_;
    int paint_count_ = 0;
};

} // namespace pimbrel

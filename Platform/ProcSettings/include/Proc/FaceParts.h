#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Proc {

// The landmark parts of a face. Plain values: copied member by member and compared
// exactly, in member order; the order of the points in a list is significant.

struct FacePoint
{
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;

    bool operator==(const FacePoint& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const FacePoint& other) const { return !(*this == other); }
};

// A landmark line: eyebrows, nose lines, lips and the contour of an eye.
struct FaceContour
{
    std::vector<FacePoint> m_contour;

    bool operator==(const FaceContour& other) const { return m_contour == other.m_contour; }
    bool operator!=(const FaceContour& other) const { return !(*this == other); }
};

// The outline of a face. Shaped like FaceContour but a type of its own, so that the two
// have their own defaults and field tables.
struct FaceOutline
{
    std::vector<FacePoint> m_contour;

    bool operator==(const FaceOutline& other) const { return m_contour == other.m_contour; }
    bool operator!=(const FaceOutline& other) const { return !(*this == other); }
};

// Note: a pupil that was not found sits at (-1, -1), unlike a plain point's (0, 0).
struct FacePupil
{
    FacePoint m_point{-1, -1};

    bool operator==(const FacePupil& other) const { return m_point == other.m_point; }
    bool operator!=(const FacePupil& other) const { return !(*this == other); }
};

struct FaceEye
{
    FaceContour m_contour;
    FacePupil m_pupil;

    // The contour points pairwise in order, then the pupil.
    bool operator==(const FaceEye& other) const { return m_contour == other.m_contour && m_pupil == other.m_pupil; }
    bool operator!=(const FaceEye& other) const { return !(*this == other); }
};

struct FaceEyebrows
{
    FaceContour m_left;
    FaceContour m_right;

    bool operator==(const FaceEyebrows& other) const { return m_left == other.m_left && m_right == other.m_right; }
    bool operator!=(const FaceEyebrows& other) const { return !(*this == other); }
};

struct FaceNose
{
    FaceContour m_vertical;
    FaceContour m_horizontal;

    bool operator==(const FaceNose& other) const
    {
        return m_vertical == other.m_vertical && m_horizontal == other.m_horizontal;
    }
    bool operator!=(const FaceNose& other) const { return !(*this == other); }
};

struct FaceEyes
{
    FaceEye m_left;
    FaceEye m_right;

    bool operator==(const FaceEyes& other) const { return m_left == other.m_left && m_right == other.m_right; }
    bool operator!=(const FaceEyes& other) const { return !(*this == other); }
};

struct FaceMouth
{
    FaceContour m_outer;
    FaceContour m_inner;

    bool operator==(const FaceMouth& other) const { return m_outer == other.m_outer && m_inner == other.m_inner; }
    bool operator!=(const FaceMouth& other) const { return !(*this == other); }
};

} // namespace Proc

#pragma once
#include <cstdlib>
#include <functional>
#include <vector>

// A weighted draw: each index is drawn in proportion to its weight.
class Weight {
public:
    // The drawn index, or -1 for an empty list (or, with every weight 0, when the draw lands on
    // no region). One value of the source (rand() when none is given) picks d = r mod total + 1,
    // and index i owns d in [w0 + .. + w(i-1) + 1, w0 + .. + wi]; a weight of 0 owns nothing.
    template <typename T>
    static int GetWeightIndex(const std::vector<T>& weights, const std::function<int()>& source = nullptr) {
        struct WeightRegion {
            T start;
            T end;
        };
        if (weights.empty()) return -1;
        std::vector<WeightRegion> regions;
        regions.reserve(weights.size());
        T end = 0;
        for (const T& w : weights) {
            regions.push_back(WeightRegion{end + 1, end + w});
            end = end + w;
        }
        const T total = end;
        const int r = source ? source() : std::rand();
        const T d = total > 0 ? static_cast<T>(r % total + 1) : static_cast<T>(r + 1);
        for (size_t i = 0; i < regions.size(); ++i)
            if (regions[i].start <= d && d <= regions[i].end) return static_cast<int>(i);
        return -1;
    }
};

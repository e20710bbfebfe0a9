// The chart views arrive with their own work; the library exists so the layers link in order.
namespace wickviews {
int Placeholder() { return 0; }
}  // namespace wickviews

// A case: the caption literal differs from the desktop entry.
int main() {
    run_app("My Caption", draw_frame);
}
